// The speaker's voice in the browser's audio thread: plays the blocks the page renders, in
// order, and asks for the next before it runs short. A block late is heard as silence.
const kBlock = 1024;
const kAhead = 2 * kBlock;

class SpeakerProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.offset = 0;     // within the first block
    this.queued = 0;     // samples received and not yet played
    this.asked = 0;      // samples asked for and not yet received
    this.port.onmessage = (event) => {
      this.asked -= event.data.length;
      this.queued += event.data.length;
      this.blocks.push(event.data);
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let filled = 0;
    while (filled < out.length && this.blocks.length) {
      const block = this.blocks[0];
      const n = Math.min(out.length - filled, block.length - this.offset);
      out.set(block.subarray(this.offset, this.offset + n), filled);
      filled += n;
      this.offset += n;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    out.fill(0, filled);
    this.queued -= filled;
    if (this.queued + this.asked < kAhead) {
      this.asked += kBlock;
      this.port.postMessage(kBlock);
    }
    return true;
  }
}

registerProcessor('zorbles-speaker', SpeakerProcessor);
